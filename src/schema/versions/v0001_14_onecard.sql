-- One-card member accounts, one row per card number.
-- hyklx: 折扣卡 / 储值卡 / 计次卡; dqzt: 可供 / 停用; bd* are figures of the current store.
CREATE TABLE xy_hygl (
    hybh VARCHAR(20) NOT NULL PRIMARY KEY,
    hyxm VARCHAR(20),
    hyklx VARCHAR(20),
    dqzt VARCHAR(50),
    dqjf INTEGER,
    czje NUMERIC(12,2),
    xfje NUMERIC(12,2),
    hydj VARCHAR(50),
    hyxb VARCHAR(50),
    csrq TIMESTAMP(0),
    lxdh VARCHAR(18),
    bz VARCHAR(50),
    cs INTEGER,
    sbbm VARCHAR(26),
    xfcs INTEGER,
    bdxf NUMERIC(12,2),
    bdcs INTEGER,
    bdjf INTEGER,
    password TEXT
);
GO

-- Card movements (payments and postings with a card); rows are only added.
CREATE TABLE xy_hyxf (
    hykh VARCHAR(50),
    dh VARCHAR(50),
    zj NUMERIC(12,2),
    zk INTEGER,
    xfze NUMERIC(12,2),
    rq TIMESTAMP(0),
    czy VARCHAR(50),
    czd VARCHAR(20),
    mdmc VARCHAR(30),
    bcjf INTEGER
);
GO
CREATE INDEX ix_xy_hyxf_hykh_mdmc ON xy_hyxf(hykh, mdmc);
GO
CREATE INDEX ix_xy_hyxf_rq ON xy_hyxf(rq);
GO
