-- A version-19 database in use: one-card accounts with balances, uses and clear passwords.
INSERT INTO xy_hygl (hybh, hyxm, hyklx, dqzt, dqjf, czje, xfje, hydj, cs, xfcs, password) VALUES ('C0001', '赵一', '储值卡', '可供', 120, 350.50, 80, '金卡', 0, 2, 'ab 12');
GO
INSERT INTO xy_hygl (hybh, hyxm, hyklx, dqzt, dqjf, czje, xfje, hydj, cs, xfcs, password) VALUES ('C0002', '孙二', '计次卡', '可供', 0, 0, 0, '金卡', 7, 0, '');
GO
INSERT INTO xy_hygl (hybh, hyxm, hyklx, dqzt, dqjf, czje, xfje, hydj, cs, xfcs, password) VALUES ('C0003', '周三', '折扣卡', '可供', 500, 0, 0, '银卡', 0, 0, NULL);
GO
