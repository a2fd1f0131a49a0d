-- A version-26 database in use: a supplier, a department, and a stock-take correction.
INSERT INTO jd_kfghsb (mc, lxr) VALUES ('百川商贸', '王经理');
GO
INSERT INTO jd_kfllbmb (bh, mc, fzr) VALUES ('01', '客房部', '李主管');
GO
INSERT INTO u_bsb (xfxmid, spmc, ykc, xkc, czr, rq, ckmc) VALUES (1, '毛巾', 6.00, 5.00, 'admin', '2026-12-20 18:00:00', '一号库');
GO
