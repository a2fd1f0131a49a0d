-- Salespersons credited with a guest (客人信息表.业务员编号 holds the number, or '无' for none).
CREATE TABLE 业务员表 (
    业务员编号 VARCHAR(10) NOT NULL PRIMARY KEY,
    业务员姓名 VARCHAR(10)
);
GO
CREATE INDEX ix_业务员表_业务员姓名 ON 业务员表(业务员姓名);
GO
