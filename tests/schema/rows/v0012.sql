-- A version-11 database in use: a guest in a room after a room change, with a wake-up call.
INSERT INTO 客人信息表 (客人编号, 姓名, 客人类别, 离开, 预付款) VALUES ('26-12-21001', '王五', '散客', 0, 300.00);
GO
INSERT INTO 客房客人入住表 (房间名称, 床位数, 床位使用数, 客人编号, 姓名, 入住时间, 预住天数, 预定价格) VALUES ('201', 2, 1, '26-12-21001', '王五', '2026-12-21 10:00:00', 2, 400.00);
GO
INSERT INTO 客人换房表 (krbh, xm, krlb, old_fjh, new_fjh, old_gg, new_gg, old_fj, new_fj, czy, sj) VALUES ('26-12-21001', '王五', '散客', '101', '201', '标准间', '豪华间', 200.00, 200.00, '系统管理员', '2026-12-22 09:00:00');
GO
INSERT INTO u_krhx (krbh, xm, fjh, sj, bz) VALUES ('26-12-21001', '王五', '201', '2026-12-22 07:00:00', '叫醒');
GO
