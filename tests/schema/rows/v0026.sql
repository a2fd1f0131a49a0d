-- A version-25 database in use: a stock-in line and a department issue line, and the stock row
-- they moved.
INSERT INTO u_rkb (rkdh, kh, spmc, sl, dj, cfck, jhrq, czr, flag) VALUES ('R-001', 'K261220001', '毛巾', 10, 5.00, '一号库', '2026-12-20 09:00:00', 'admin', 'rk');
GO
INSERT INTO u_ckb (ckdh, kh, spmc, sl, ckmc, fhrq, czr, flag) VALUES ('C-001', 'K261220001', '毛巾', 4, '一号库', '2026-12-20 10:00:00', 'admin', 'ck');
GO
INSERT INTO u_kcb (kh, spmc, cjf, xfxmid, kc, ckmc) VALUES ('K261220001', '毛巾', 'mj', 1, 6.00, '一号库');
GO
