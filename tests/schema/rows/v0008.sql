-- A version-7 database in use: a stored-value card with a payment and the points policy, a
-- guest settled on a sign bill of a credit unit.
INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES ('10', '0');
GO
INSERT INTO xy_hygl (hybh, hyxm, hyklx, dqzt, dqjf, czje, xfje, xfcs, password)
VALUES ('8001', '赵一', '储值卡', '可供', 12, 380.5, 120, 1, '1234');
GO
INSERT INTO xy_hyxf (hykh, zj, rq, xfze, czy, czd, mdmc, bcjf)
VALUES ('8001', 120, '2026-12-20 10:00:00', 120, '系统管理员', '客房中心', '', 12);
GO
INSERT INTO 签单部门表 (部门名称, 简称, 负责人) VALUES ('宏达公司', 'HDGS', '钱二');
GO
INSERT INTO 客人信息表 (客人编号, 姓名, 离开, 付费方式, 签单部门, 具体签单人, 实付款)
VALUES ('26-12-19001', '孙三', 1, 2, '宏达公司', '钱二', 360);
GO
INSERT INTO 签单结账表 (客人编号, 房间号, 部门名称, 签单人, 签单金额, 已结账, 签单日期)
VALUES ('26-12-19001', '101;102', '宏达公司', '钱二', 360, 0, '2026-12-21 12:00:00');
GO
