-- The hotel's own details, a single row with 酒店编号 = 1. 酒店星级: 1-5 stars, 0 other.
CREATE TABLE 酒店信息表 (
    酒店编号 INTEGER NOT NULL PRIMARY KEY,
    法人代表 VARCHAR(20),
    详细地址 VARCHAR(200),
    邮政编码 VARCHAR(6),
    电话号码 TEXT,
    传真号码 TEXT,
    电子信箱 VARCHAR(200),
    公司主页 VARCHAR(200),
    酒店星级 INTEGER
);
GO

-- Stores of a hotel chain: number, name, database server address, '总店' or '分店'.
CREATE TABLE jd_mdmc (
    bh VARCHAR(10) NOT NULL PRIMARY KEY,
    mdmc VARCHAR(36),
    ip VARCHAR(36),
    zd_flag VARCHAR(10)
);
GO
CREATE INDEX ix_jd_mdmc_mdmc ON jd_mdmc(mdmc);
GO
