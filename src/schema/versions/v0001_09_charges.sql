-- Extra charges per guest and room (telephone, dining, sundry); 结账 0 = open, 1 = settled.
-- yj* hold the parts already paid at interim settlements of other charges.
CREATE TABLE 附加费用表 (
    附加编号 @ID@,
    房间名称 VARCHAR(20) NOT NULL,
    客人编号 VARCHAR(16) NOT NULL,
    电话费 NUMERIC(14,4) NOT NULL,
    餐饮费 NUMERIC(14,4) NOT NULL,
    杂费 NUMERIC(14,4) NOT NULL,
    结账 INTEGER NOT NULL,
    yjdhf NUMERIC(14,4) NOT NULL DEFAULT 0,
    yjcyf NUMERIC(14,4) NOT NULL DEFAULT 0,
    yjzf NUMERIC(14,4) NOT NULL DEFAULT 0,
    结账日期 TIMESTAMP(0),
    操作员 VARCHAR(20)
);
GO
CREATE INDEX ix_附加费用表_客人编号_房间名称_结账 ON 附加费用表(客人编号, 房间名称, 结账);
GO
CREATE INDEX ix_附加费用表_结账日期 ON 附加费用表(结账日期);
GO

-- Sundry charge lines, one per posted item; dj only set by the cash-point sale.
CREATE TABLE 杂费详单表 (
    u_id @ID@,
    krbh VARCHAR(16),
    krxm VARCHAR(50),
    fjh VARCHAR(50),
    xmmc VARCHAR(42),
    je NUMERIC(12,2),
    syy VARCHAR(20),
    rq TIMESTAMP(0),
    dj NUMERIC(12,2)
);
GO
CREATE INDEX ix_杂费详单表_krbh_fjh ON 杂费详单表(krbh, fjh);
GO
CREATE INDEX ix_杂费详单表_syy_rq ON 杂费详单表(syy, rq);
GO
CREATE INDEX ix_杂费详单表_rq ON 杂费详单表(rq);
GO

-- Telephone fee postings, one row per posting (the amount added, not the new total).
CREATE TABLE u_dhfqd (
    krbh VARCHAR(16),
    fjh VARCHAR(20),
    je NUMERIC(12,2),
    rq TIMESTAMP(0),
    czy VARCHAR(20)
);
GO
CREATE INDEX ix_u_dhfqd_krbh_fjh ON u_dhfqd(krbh, fjh);
GO
CREATE INDEX ix_u_dhfqd_rq ON u_dhfqd(rq);
GO

-- Dining fee postings, one row per posting (the amount added, not the new total).
CREATE TABLE u_cyfqd (
    krbh VARCHAR(16),
    fjh VARCHAR(20),
    je NUMERIC(12,2),
    rq TIMESTAMP(0),
    czy VARCHAR(20)
);
GO
CREATE INDEX ix_u_cyfqd_krbh_fjh ON u_cyfqd(krbh, fjh);
GO
CREATE INDEX ix_u_cyfqd_rq ON u_cyfqd(rq);
GO
