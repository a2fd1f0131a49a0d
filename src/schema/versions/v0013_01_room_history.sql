-- The room history the room charts read: a room (房间名称, its type 规格名称), the check-in and
-- check-out times, the days stayed (实住天数), the amount due (应付价格) and the settled flag
-- (已结账 1 settled). The program only reads it; nothing here writes it.
CREATE TABLE 客房历史表 (
    房间名称 VARCHAR(20),
    规格名称 VARCHAR(50),
    入住时间 TIMESTAMP(0),
    退房时间 TIMESTAMP(0),
    实住天数 INTEGER,
    应付价格 NUMERIC(14,4),
    已结账 INTEGER
);
GO
