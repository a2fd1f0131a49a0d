-- Open stays: one row per guest account and room, from check-in until check-out or cancel.
-- 记价方式: '1' by the day (预住天数 in days), anything else by the hour ('0' written).
-- 预定价格 is the price of the whole planned stay, unit price = 预定价格 / 预住天数.
-- 折扣: percentage paid, 100 none, 95..5, 0 free. 预付款: this room's share of the deposit.
-- sfbm: '保密' or '普通'. ystf_flag '1' housekeeping allows check-out, ys_flag '1' price audited.
CREATE TABLE 客房客人入住表 (
    房间名称 VARCHAR(20) NOT NULL,
    床位数 INTEGER,
    床位使用数 INTEGER,
    客人编号 VARCHAR(16) NOT NULL,
    姓名 VARCHAR(30),
    入住处理服务员 VARCHAR(20),
    入住时间 TIMESTAMP(0),
    预住天数 INTEGER,
    折扣 INTEGER,
    预定价格 NUMERIC(14,4),
    记价方式 VARCHAR(10),
    入住说明 VARCHAR(200),
    预付款 NUMERIC(14,4) NOT NULL DEFAULT 0,
    sfbm TEXT,
    序号 @ID@,
    ystf_flag VARCHAR(1) DEFAULT '0',
    ys_flag VARCHAR(1) DEFAULT '0'
);
GO
CREATE UNIQUE INDEX ix_客房客人入住表_房间名称_客人编号 ON 客房客人入住表(房间名称, 客人编号);
GO
CREATE INDEX ix_客房客人入住表_客人编号 ON 客房客人入住表(客人编号);
GO
CREATE INDEX ix_客房客人入住表_入住时间 ON 客房客人入住表(入住时间);
GO

-- Check-in and reservation baskets: rooms chosen for a guest (krbh) and not yet committed.
-- A room named in any row is left out of every free-room list. 记价方式 '1' day, '0' hour.
CREATE TABLE 入住临时表 (
    房间名称 VARCHAR(20),
    规格名称 VARCHAR(50),
    预住天数 INTEGER,
    预定价格 NUMERIC(14,4),
    折扣 INTEGER,
    说明 VARCHAR(200),
    使用床位数 INTEGER,
    记价方式 VARCHAR(10),
    krbh VARCHAR(16)
);
GO
CREATE UNIQUE INDEX ix_入住临时表_krbh_房间名称 ON 入住临时表(krbh, 房间名称);
GO
CREATE INDEX ix_入住临时表_房间名称 ON 入住临时表(房间名称);
GO
