-- A version-13 database in use: a group in three rooms, its deposit booked once for all of them.
INSERT INTO 客人信息表 (客人编号, 姓名, 客人类别, 离开, 预付款) VALUES ('26-12-24001', '孙八', '团体', 0, 1000.00);
GO
INSERT INTO jd_yjb (krbh, xm, fjh, je, rq, czr, sm) VALUES ('26-12-24001', '孙八', '8101;8102;8105', 1000.00, '2026-12-24 10:00:00', '系统管理员', '入住押金');
GO
