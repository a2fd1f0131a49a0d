-- A version-17 database in use: a room fee posted and a sundry charge of a room.
INSERT INTO jd_gffb (krbh, fjh, gg, ff, rzrq, gfrq, czr, bz) VALUES ('26-12-01-001', '101', '标准间', 180.00, '2026-12-01 04:00:00', '2026-12-01 04:00:00', '系统管理员', '');
GO
INSERT INTO 杂费详单表 (krbh, fjh, xmmc, je, rq, syy) VALUES ('26-12-01-001', '101', '商务费', 20.00, '2026-12-01 10:00:00', '系统管理员');
GO
