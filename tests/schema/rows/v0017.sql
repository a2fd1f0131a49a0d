-- A version-16 database in use: a credit unit's open sign bill and its ledger line, a contract
-- unit with a price, a salesperson.
INSERT INTO 签单部门表 (部门名称, 简称, 负责人) VALUES ('市文化局', 'SWHJ', '王主任');
GO
INSERT INTO 签单结账表 (客人编号, 房间号, 部门名称, 签单人, 签单金额, 已结账, 签单日期) VALUES ('26-12-01-001', '101', '市文化局', '李四', 300.0000, 0, '2026-12-01 12:00:00');
GO
INSERT INTO jd_gzmxb (gzdw, rq, zy, jfje) VALUES ('市文化局', '2026-12-01 12:00:00', '前台费用101', 300.00);
GO
INSERT INTO u_xydwb (xydwbh, xydwmc, jc) VALUES ('001', '华信公司', 'HXGS');
GO
INSERT INTO u_xyfjb (xydwbh, xydwmc, qsrq, cjrq, gg, bzj, zdj) VALUES ('001', '华信公司', '01-01', '12-31', '标准间', 180.00, 40.00);
GO
INSERT INTO 业务员表 (业务员编号, 业务员姓名) VALUES ('01', '张三');
GO
