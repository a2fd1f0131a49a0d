-- A version-8 database in use: a bar selling from a warehouse, a counted item with its stock and
-- a guest whose sundry charges were posted at the front desk.
INSERT INTO jd_kfckb (bh, ckmc) VALUES ('02', '吧台仓');
GO
INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES ('01', '大堂吧', '1', '吧台仓');
GO
INSERT INTO u_xfxmb (xmmc, jc, jg, ggsm, xmlb, txm, cd, kcjs, jg2, jg3) VALUES ('啤酒', 'pj', 8.00, '听', '饮料', '6901234567890', '', '是', 9.00, 10.00);
GO
INSERT INTO u_kcb (kh, spmc, xfxmid, gg, kc, ckmc) VALUES ('P001', '啤酒', 1, '听', 48, '吧台仓');
GO
INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je, syy, rq) VALUES ('26-12-21001', '王五', '102', '洗衣', 30, '系统管理员', '2026-12-22 10:00:00');
GO
INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('102', '26-12-21001', 0, 0, 30, 0);
GO
