-- Guest accounts: one row per registration. Every stay, deposit and charge row carries 客人编号.
-- 客人编号: 'yy-mm-dd' + three-digit running number of that day. 性别: 1 男, 0 女.
-- 离开: 3 registered, 0 in house, 1 departed and settled. 黑名单: 1 blacklisted (reason in 理由).
-- 付费方式: 1 cash, 2 sign bill (签单编号 set at settlement), 3 cheque, 4 bank card,
--   5 bank card (settlement), 6 stored-value card, 7 combined (parts in xj, ykt, qd, yhk).
-- 从何处 holds the remark and 到何处 the telephone. 客人类别: '散客' or '团体'.
-- 预付款 is the deposit balance, csyfk the total of deposits taken (never reduced by refunds).
-- yd_flag '1' when the account came from a reservation. gb nationality ('中国' domestic).
-- fj: the guest's own room picked when companions get rooms at check-in.
CREATE TABLE 客人信息表 (
    客人编号 VARCHAR(16) NOT NULL PRIMARY KEY,
    姓名 VARCHAR(30),
    协议单位 VARCHAR(56),
    性别 INTEGER,
    出生日期 TIMESTAMP(0),
    民族 VARCHAR(50),
    籍贯 VARCHAR(50),
    职业 VARCHAR(50),
    从何处 VARCHAR(50),
    到何处 VARCHAR(50),
    来此事由 TEXT,
    随行人数 INTEGER,
    登记时间 TIMESTAMP(0) DEFAULT @NOW@,
    登记处理服务员 VARCHAR(20),
    客人类型 VARCHAR(50),
    证件类型 VARCHAR(30),
    证件号码 VARCHAR(50),
    住址 VARCHAR(200),
    付费方式 INTEGER,
    签单部门 VARCHAR(50),
    具体签单人 VARCHAR(30),
    预付款 NUMERIC(14,4) NOT NULL DEFAULT 0,
    离开 INTEGER NOT NULL DEFAULT 3,
    黑名单 INTEGER NOT NULL DEFAULT 0,
    业务员编号 VARCHAR(10),
    客人类别 VARCHAR(10),
    实付款 NUMERIC(14,4) NOT NULL DEFAULT 0,
    csyfk NUMERIC(12,2) NOT NULL DEFAULT 0,
    lxs VARCHAR(36),
    gb VARCHAR(36),
    yd_flag VARCHAR(16) DEFAULT '0',
    ex TEXT,
    em TEXT,
    qzyxq TEXT,
    yktkh TEXT,
    离开时间 TIMESTAMP(0),
    离开处理服务员 VARCHAR(20),
    签单编号 INTEGER,
    理由 TEXT,
    xj NUMERIC(12,2),
    ykt NUMERIC(12,2),
    qd NUMERIC(12,2),
    yhk NUMERIC(12,2),
    fj VARCHAR(60),
    说明 TEXT,
    房间名称 VARCHAR(60)
);
GO
CREATE INDEX ix_客人信息表_姓名 ON 客人信息表(姓名);
GO
CREATE INDEX ix_客人信息表_证件类型_证件号码 ON 客人信息表(证件类型, 证件号码);
GO
CREATE INDEX ix_客人信息表_离开_离开时间 ON 客人信息表(离开, 离开时间);
GO
CREATE INDEX ix_客人信息表_登记时间 ON 客人信息表(登记时间);
GO
