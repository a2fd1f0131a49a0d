-- Settings rows 1 to 10. Row 1: hotel name and area empty until set in hotel information,
-- housekeeping release off. Row 3 整型值 0 so the first start runs the first-use guidance.
-- Row 6 时间值 (daily housekeeping time) stays empty, which means 06:00.
INSERT INTO 系统设置表 (编号, 备注, 金币值, 整型值, 时间值, 字串值200, 字串值30) VALUES (1, '0', NULL, NULL, NULL, '', '');
GO
INSERT INTO 系统设置表 (编号, 备注, 金币值, 整型值, 时间值, 字串值200, 字串值30) VALUES (2, NULL, 0, 5, @NOW@, '系统管理员', NULL);
GO
INSERT INTO 系统设置表 (编号, 备注, 金币值, 整型值, 时间值, 字串值200, 字串值30) VALUES (3, NULL, 0, 0, NULL, '标准入住', '标准价');
GO
INSERT INTO 系统设置表 (编号, 备注, 金币值, 整型值, 时间值, 字串值200, 字串值30) VALUES (4, NULL, 0, 0, @NOW@, '会员入住', '会员价');
GO
INSERT INTO 系统设置表 (编号, 备注, 金币值, 整型值, 时间值, 字串值200, 字串值30) VALUES (5, NULL, 0, 0, @NOW@, '团体入住', '团体价');
GO
INSERT INTO 系统设置表 (编号, 备注, 金币值, 整型值, 时间值, 字串值200, 字串值30) VALUES (6, NULL, 0, 0, NULL, '钟点入住', '钟点价');
GO
INSERT INTO 系统设置表 (编号, 备注, 金币值, 整型值, 时间值, 字串值200, 字串值30) VALUES (7, NULL, 0, 0, @NOW@, '包月入住', '包月价');
GO
INSERT INTO 系统设置表 (编号, 备注, 金币值, 整型值, 时间值, 字串值200, 字串值30) VALUES (8, NULL, NULL, NULL, NULL, NULL, NULL);
GO
INSERT INTO 系统设置表 (编号, 备注, 金币值, 整型值, 时间值, 字串值200, 字串值30) VALUES (9, NULL, NULL, NULL, NULL, NULL, NULL);
GO
INSERT INTO 系统设置表 (编号, 备注, 金币值, 整型值, 时间值, 字串值200, 字串值30) VALUES (10, NULL, NULL, NULL, NULL, NULL, NULL);
GO

-- The hotel information row that the hotel information window updates.
INSERT INTO 酒店信息表 (酒店编号, 法人代表, 详细地址, 邮政编码, 电话号码, 传真号码, 电子信箱, 公司主页, 酒店星级) VALUES (1, '', '', '', '', '', '', '', 0);
GO

-- The first front-desk terminal, not yet registered; the first use registers it.
INSERT INTO u_zdszb (zdh, zc) VALUES ('总台一号机', '否');
GO

-- Room fees are computed at check-out.
INSERT INTO jd_jfgz (gffgz, yssj) VALUES (1, @NOW@);
GO

-- The built-in administrator level with every right.
INSERT INTO 权限等级表 (等级名称, 权限位1, 权限位2, 权限位3, 权限位4, 权限位5, 权限位6, 权限位7, 权限位8, 权限位9, 权限位10, 权限位11, 权限位12, 权限位13, 权限位14, 权限位15, 权限位16, 权限位17, 权限位18) VALUES ('系统管理员', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
GO

-- The built-in administrator. No password: the empty text matches no digest, and the
-- first-use guidance makes the user set one before anything else.
INSERT INTO 操作员工表 (姓名, 密码, 禁止登录, 账号创建时间, 锁定, 等级名称, 身份证, 电话, 住址, 说明, 照片) VALUES ('系统管理员', '', 0, @NOW@, 0, '系统管理员', '', '', '', '', NULL);
GO

-- The system cash point, also the front-desk sundry point; no warehouse until one is set.
INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES ('000', '前台杂费', '1', '');
GO
