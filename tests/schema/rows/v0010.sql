-- A version-9 database in use: a guest holding two reservations, one room for two periods, and
-- another guest's check-in basket line.
INSERT INTO u_kfydb (fjh, krbh, xm, ydr, lxdh, ydczy, ksrq, jcrq, ts, fj, zk, bz) VALUES ('101', '26-12-21001', '王五', '王五', '13800000000', '系统管理员', '2026-12-24 00:00:00', '2026-12-26 00:00:00', 3, 388.60, 95, '');
GO
INSERT INTO u_kfydb (fjh, krbh, xm, ydr, lxdh, ydczy, ksrq, jcrq, ts, fj, zk, bz) VALUES ('101', '26-12-21001', '王五', '王五', '13800000000', '系统管理员', '2027-01-02 00:00:00', '2027-01-03 00:00:00', 2, 200.00, 100, '靠窗');
GO
INSERT INTO 入住临时表 (房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, 记价方式, krbh) VALUES ('102', '标准间', 1, 300.00, 100, '', 1, '1', '26-12-21002');
GO
