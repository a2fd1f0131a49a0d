-- A version-21 database in use: a stored-value top-up recorded under its store's bill number.
INSERT INTO xy_hygl_hycz (dh, hykbh, ckrxm, czkye, ccczje, zdxjbl, zdxjje, ccczhje, rq, czy, mdmc) VALUES ('K261220000001', 'C0001', '张三', 50, 100, '1.2', 120, 170, '2026-12-20 09:00:00', 'A1', '');
GO
