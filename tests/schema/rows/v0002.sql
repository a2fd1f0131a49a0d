-- A version-1 database in use: cash points, hourly fees and the hourly rule already kept.
INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES ('001', '酒吧', '2', '');
GO
INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES ('002', '', '1', '');
GO
INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES ('003', '', '1', '');
GO
INSERT INTO jd_zdjbfgz (gg, jbf, bj) VALUES ('标准间', 60, 20);
GO
INSERT INTO jd_zdjbfgz (gg, jbf, bj) VALUES ('单人间', 50, 15);
GO
INSERT INTO jd_zdxsgz (fz1, xs1, fz2, xs2, jbfxs) VALUES ('20', '半小时', '10', '1小时', '4');
GO
INSERT INTO u_xfxmb (xmmc, jc, jg, ggsm, xmlb, txm, cd, kcjs, jg2, jg3) VALUES ('矿泉水', 'kqs', 2.00, '瓶', '饮料', '', '', '否', 2.50, 3.00);
GO
