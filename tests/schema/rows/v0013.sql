-- A version-12 database in use: a guest who left, a stay of his in the history, and a cancelled check-in.
INSERT INTO 客人信息表 (客人编号, 姓名, 客人类别, 离开, 预付款) VALUES ('26-12-23001', '赵六', '散客', 1, 0.00);
GO
INSERT INTO 客房客人入住历史表 (房间名称, 规格名称, 床位使用数, 入住时间, 退房时间, 预住天数, 实住天数, 客人编号, 姓名, 应付价格, 已结账) VALUES ('301', '标准间', 1, '2026-12-21 10:00:00', '2026-12-23 11:00:00', 2, 2, '26-12-23001', '赵六', 400.0000, 1);
GO
INSERT INTO 取消入住表 (krbh, krlb, xm, fjh, gg, rzsj, qxsj, reason, czy) VALUES ('26-12-23002', '散客', '钱七', '302', '标准间', '2026-12-23 09:00:00', '2026-12-23 09:20:00', '订错房间', '系统管理员');
GO
