-- A version-33 database in use: a stored-value card topped up at the store, its bill with its
-- line, its journal row and its top-up record.
INSERT INTO xy_hygl (hybh, hyxm, hyklx, dqzt, dqjf, czje, xfje, hydj, cs, xfcs, password) VALUES ('C0002', '钱二', '储值卡', '可供', 0, 120.00, 0, '金卡', 0, 0, '');
GO
INSERT INTO xy_hygl_mx (hybh, lx, je, cs, ye, sycs, dh, rq, czy, mdmc) VALUES ('C0002', '充值', 120.00, 0, 120.00, 0, 'K261222000001', '2026-12-22 09:00:00', 'A1', '');
GO
INSERT INTO xy_hygl_hycz (dh, hykbh, ckrxm, czkye, ccczje, zdxjbl, zdxjje, ccczhje, rq, czy, mdmc) VALUES ('K261222000001', 'C0002', '钱二', 0.00, 100.00, '1.2', 120.00, 120.00, '2026-12-22 09:00:00', 'A1', '');
GO
INSERT INTO xy_jz (dh, zj, zk, zkhje, ss, czy, sj, bz, jjfs, jdsj, jbjh) VALUES ('K261222000001', 100.00, 10, 100.00, 100.00, 'A1', '2026-12-22 09:00:00', '客房充值C0002', '现金结帐', '2026-12-22 09:00:00', '0');
GO
INSERT INTO xy_jzzd (dh, sph, xfxm, dj, sl, xmzj, xfrq, czy, rzrq, syy, jjfs, jbjh) VALUES ('K261222000001', 'C0002', '会员充值', 100.00, 1, 100.00, '2026-12-22 09:00:00', 'A1', '2026-12-22 09:00:00', 'A1', '现金结帐', '0');
GO
