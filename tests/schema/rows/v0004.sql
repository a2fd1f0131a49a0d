-- A version-3 database in use: regions, an agency, a nationality, a document type list of its own.
INSERT INTO 行政代码表 (代码数字, 代码全名, 代码名称, 代码序号) VALUES ('110000', '北京市', '北京市', '1');
GO
INSERT INTO u_lxs (mc, jc) VALUES ('青年旅行社', 'QNLXS');
GO
INSERT INTO jd_gbb (gb, jc) VALUES ('日本', 'rb');
GO
INSERT INTO 信息代码表 (代码类型, 代码名称) VALUES ('zjlx', '护照');
GO
