-- A version-9 database in use: a guest holding two reservations, one room for two periods.
INSERT INTO u_kfydb (fjh, krbh, xm, ydr, lxdh, ydczy, ksrq, jcrq, ts, fj, zk, bz) VALUES ('101', '26-12-21001', '王五', '王五', '13800000000', '系统管理员', '2026-12-24 00:00:00', '2026-12-26 00:00:00', 3, 388.60, 95, '');
GO
INSERT INTO u_kfydb (fjh, krbh, xm, ydr, lxdh, ydczy, ksrq, jcrq, ts, fj, zk, bz) VALUES ('101', '26-12-21001', '王五', '王五', '13800000000', '系统管理员', '2027-01-02 00:00:00', '2027-01-03 00:00:00', 2, 200.00, 100, '靠窗');
GO
