-- Rooms: one row per room with its type, floor, current state and hourly rule.
-- 当前状态: 0 vacant, 1 occupied, 2 to be cleaned, 3 held, 4 out of order, 5 partly occupied, 7 house use.
-- 记价方式: '1' by the day, '2' by the hour. 清洁: '是' / '否', only meaningful in state 1.
-- 客人编号 .. 入住说明 describe a held room (state 3) and stay null unless set.
CREATE TABLE 客房信息表 (
    房间名称 VARCHAR(20) NOT NULL PRIMARY KEY,
    规格名称 VARCHAR(50),
    楼层名称 VARCHAR(20),
    当前状态 INTEGER NOT NULL,
    床位数 INTEGER,
    电话号码 VARCHAR(16),
    说明 VARCHAR(200),
    zdfjf VARCHAR(26),
    记价方式 VARCHAR(10) DEFAULT '1',
    清洁 VARCHAR(2),
    客人编号 VARCHAR(16),
    姓名 VARCHAR(20),
    入住时间 TIMESTAMP(0),
    入住处理服务员 VARCHAR(20),
    预住天数 INTEGER,
    预定价格 NUMERIC(14,4),
    入住说明 VARCHAR(200)
);
GO
CREATE INDEX ix_客房信息表_当前状态 ON 客房信息表(当前状态);
GO
CREATE INDEX ix_客房信息表_规格名称 ON 客房信息表(规格名称);
GO
CREATE INDEX ix_客房信息表_楼层名称 ON 客房信息表(楼层名称);
GO

-- Room types with the prices of price types 1 to 8 (价格一 is also the list price).
CREATE TABLE 客房规格表 (
    规格名称 VARCHAR(50) NOT NULL PRIMARY KEY,
    价格一 NUMERIC(14,4),
    价格二 NUMERIC(14,4),
    价格三 NUMERIC(14,4),
    价格四 NUMERIC(14,4),
    价格五 NUMERIC(14,4),
    价格六 NUMERIC(14,4),
    价格七 NUMERIC(14,4),
    价格八 NUMERIC(14,4)
);
GO

-- Floors of the hotel.
CREATE TABLE 房间楼层表 (
    楼层名称 VARCHAR(20) NOT NULL PRIMARY KEY
);
GO
