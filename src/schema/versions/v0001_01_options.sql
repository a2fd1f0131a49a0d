-- Hotel-wide settings, numbered rows 1 to 10; what a column means depends on the row.
-- Row 1: 字串值200 hotel name, 字串值30 area, 备注 '1' = check-out needs housekeeping release.
-- Row 2: 整型值 number of price types in use, 字串值200/时间值 front-desk operator on duty and take-over time.
-- Row 3: 整型值 first-use flag (0 never used, 1 done), 时间值 first-use date.
-- Rows 3-10: 字串值30 price name, 字串值200 stay-type name of price types 1-8.
-- Row 6: 时间值 daily housekeeping time (time of day only). Rows 2-7: 金币值 cash amounts.
-- 字串值30 is wider than its name because price names are entered up to 50 characters.
CREATE TABLE 系统设置表 (
    编号 INTEGER NOT NULL PRIMARY KEY,
    备注 TEXT,
    金币值 NUMERIC(12,2),
    整型值 INTEGER,
    时间值 TIMESTAMP(0),
    字串值200 VARCHAR(200),
    字串值30 VARCHAR(50)
);
GO
