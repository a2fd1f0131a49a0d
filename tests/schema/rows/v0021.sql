-- A version-20 database in use: a one-card top-up bill of the store, and member levels, each with
-- its own number and name.
INSERT INTO xy_jz (dh, zj, zk, zkhje, ss, czy, bz, jjfs, jbjh) VALUES ('K261220000001', 100, 10, 100, 100, 'A1', '客房充值C0001', '现金结帐', '0');
GO
INSERT INTO xy_jzzd (dh, sph, xfxm, dj, sl, xmzj, czy, syy, jjfs, jbjh) VALUES ('K261220000001', 'C0001', '会员充值', 100, 1, 100, 'A1', 'A1', '现金结帐', '0');
GO
INSERT INTO xy_hysz (hydjbh, hydj, csjf, dzbl) VALUES ('01', '金卡', '100', 8.50);
GO
INSERT INTO xy_hysz (hydjbh, hydj, csjf, dzbl) VALUES ('02', '银卡', '0', 9.00);
GO
