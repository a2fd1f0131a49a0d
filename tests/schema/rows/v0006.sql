-- A version-5 database in use: a guest's settled and open charge rows of one room, an open row of
-- a second room, and the detail rows posted to them.
INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf, 结账日期, 操作员)
VALUES ('101', '26-12-18001', 12.5, 0, 30, 1, 0, 0, 10, '2026-12-19 10:00:00', '系统管理员');
GO
INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('101', '26-12-18001', 0, 48, 0, 0);
GO
INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('102', '26-12-18001', 3.2, 0, 0, 0);
GO
INSERT INTO u_cyfqd (krbh, fjh, je, rq, czy) VALUES ('26-12-18001', '101', 48, '2026-12-20 12:00:00', '系统管理员');
GO
INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je, syy, rq) VALUES ('26-12-18001', '张三', '101', '洗衣费', 30, '系统管理员', '2026-12-19 09:00:00');
GO
