-- Sign bills: one row per amount a guest signed to a credit unit; 已结账 1 once the unit has paid.
CREATE TABLE 签单结账表 (
    签单编号 @ID@,
    客人编号 VARCHAR(16),
    房间号 TEXT,
    部门名称 VARCHAR(50),
    签单人 VARCHAR(20),
    签单金额 NUMERIC(14,4),
    已结账 INTEGER NOT NULL DEFAULT 0,
    签单日期 TIMESTAMP(0),
    结账人 VARCHAR(20),
    结账日期 TIMESTAMP(0),
    结账操作员 VARCHAR(20)
);
GO
CREATE INDEX ix_签单结账表_客人编号 ON 签单结账表(客人编号);
GO
CREATE INDEX ix_签单结账表_部门名称_已结账 ON 签单结账表(部门名称, 已结账);
GO
CREATE INDEX ix_签单结账表_结账日期 ON 签单结账表(结账日期);
GO
