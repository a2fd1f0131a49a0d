-- A version-10 database in use: a guest in a room with an open charge row and a deposit row.
INSERT INTO 客人信息表 (客人编号, 姓名, 客人类别, 离开) VALUES ('26-12-21001', '王五', '散客', 0);
GO
INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('101', '26-12-21001', 0, 12.50, 0, 0);
GO
INSERT INTO jd_yjb (krbh, fjh, je, sm) VALUES ('26-12-21001', '101', 300.00, '入住押金');
GO
