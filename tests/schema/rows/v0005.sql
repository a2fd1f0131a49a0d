-- A version-4 database in use: a salesperson, a merged bill.
INSERT INTO 业务员表 (业务员编号, 业务员姓名) VALUES ('01', '赵六');
GO
INSERT INTO u_bzb (zbh, krbh, xm) VALUES ('26-12-18001', '26-12-18002', '李四');
GO
