-- A version-2 database in use: categories, members, star levels set, warehouses.
INSERT INTO u_xmlb (bh, xmlb) VALUES ('01', '饮料');
GO
INSERT INTO u_hyb (kh, xm, xb, dh, dz, ljxf, hyjb) VALUES ('A001', '张三', '男', '', '', 1234567.89, '二星');
GO
UPDATE u_xjb SET je1 = 0, je2 = 1000, zk = 95 WHERE xjmc = '一星';
GO
INSERT INTO jd_kfckb (bh, ckmc) VALUES ('01', '总仓');
GO
