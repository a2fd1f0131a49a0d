-- Commission postings of the salespersons: the amount and the rooms of the stays it covers
-- (joined by ";"); the stays themselves are marked 客房客人入住历史表.已提成 = 1.
CREATE TABLE 业务员提成表 (
    编号 @ID@,
    业务员编号 VARCHAR(10),
    业务员姓名 VARCHAR(10),
    日期 TIMESTAMP(0),
    提成金额 NUMERIC(14,4),
    房间名称 TEXT
);
GO
CREATE INDEX ix_业务员提成表_业务员编号 ON 业务员提成表(业务员编号);
GO
CREATE INDEX ix_客人信息表_业务员编号 ON 客人信息表(业务员编号);
GO
