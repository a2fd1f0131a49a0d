-- The hourly-room rule as the untouched rule window saves it, unless one is kept already.
INSERT INTO jd_zdxsgz (fz1, xs1, fz2, xs2, jbfxs)
SELECT '30', '', '5', '', '3' WHERE NOT EXISTS (SELECT 1 FROM jd_zdxsgz);
GO
-- The five star levels: no band and no discount until the administrator sets them.
INSERT INTO u_xjb (xjmc, je1, je2, zk) VALUES ('一星', 0, 0, 100);
GO
INSERT INTO u_xjb (xjmc, je1, je2, zk) VALUES ('二星', 0, 0, 100);
GO
INSERT INTO u_xjb (xjmc, je1, je2, zk) VALUES ('三星', 0, 0, 100);
GO
INSERT INTO u_xjb (xjmc, je1, je2, zk) VALUES ('四星', 0, 0, 100);
GO
INSERT INTO u_xjb (xjmc, je1, je2, zk) VALUES ('五星', 0, 0, 100);
GO
