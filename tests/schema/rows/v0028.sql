-- A version-27 database in use: a stock-in line of the day.
INSERT INTO u_rkb (rkdh, kh, spmc, sl, dj, cfck, jhrq, czr, flag) VALUES ('R-002', 'K261221001', '牙刷', 20, 1.50, '一号库', '2026-12-21 09:00:00', 'admin', 'rk');
GO
