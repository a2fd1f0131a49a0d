-- A version-30 database in use: a stored-value card that paid a bill, its journal and movement.
INSERT INTO xy_hygl (hybh, hyxm, hyklx, dqzt, dqjf, czje, xfje, hydj, cs, xfcs, password) VALUES ('C0001', '赵一', '储值卡', '可供', 30, 700.00, 300, '金卡', 0, 1, '');
GO
INSERT INTO xy_hygl_mx (hybh, lx, je, cs, ye, sycs, dh, rq, czy, mdmc) VALUES ('C0001', '发卡', 1000.00, 0, 1000.00, 0, '', '2026-12-20 09:00:00', 'A1', '东城店');
GO
INSERT INTO xy_hygl_mx (hybh, lx, je, cs, ye, sycs, dh, rq, czy, mdmc) VALUES ('C0001', '消费', -300.00, 0, 700.00, 0, '26-12-20001', '2026-12-21 11:00:00', 'A1', '东城店');
GO
INSERT INTO xy_hyxf (hykh, zj, rq, xfze, czy, czd, mdmc, bcjf) VALUES ('C0001', 300.00, '2026-12-21 11:00:00', 300.00, 'A1', '客房中心', '东城店', 30);
GO
