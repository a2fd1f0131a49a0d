-- Room-fee posting mode, one row. gffgz: 1 computed at check-out, 2 posted by hand after
-- the night audit, 3 posted by the night audit at the time of day in yssj.
CREATE TABLE jd_jfgz (
    gffgz SMALLINT,
    yssj TIMESTAMP(0)
);
GO

-- Hourly-room fees per room type: base fee jbf for the base hours, bj per extra hour.
CREATE TABLE jd_zdjbfgz (
    u_id @ID@,
    gg VARCHAR(50),
    jbf INTEGER,
    bj INTEGER
);
GO
CREATE INDEX ix_jd_zdjbfgz_gg ON jd_zdjbfgz(gg);
GO

-- Hourly-room part-hour rule and base hours, one row. Stored as entered:
-- fz1/fz2/jbfxs are digit texts (minutes, minutes, hours), xs1/xs2 are '0小时', '半小时' or '1小时'.
CREATE TABLE jd_zdxsgz (
    fz1 VARCHAR(5),
    xs1 TEXT,
    fz2 VARCHAR(5),
    xs2 TEXT,
    jbfxs VARCHAR(5)
);
GO

-- Consumption items sold at cash points and posted as sundry fees.
-- jg/jg2/jg3 are the three sale prices; kcjs '是' when the item takes part in stock keeping.
CREATE TABLE u_xfxmb (
    u_id @ID@,
    xmmc VARCHAR(42),
    jc VARCHAR(20),
    jg NUMERIC(12,2),
    ggsm VARCHAR(36),
    xmlb VARCHAR(36),
    txm VARCHAR(26),
    cd VARCHAR(16),
    kcjs VARCHAR(10),
    jg2 NUMERIC(12,2),
    jg3 NUMERIC(12,2)
);
GO
CREATE INDEX ix_u_xfxmb_jc ON u_xfxmb(jc);
GO
CREATE INDEX ix_u_xfxmb_txm ON u_xfxmb(txm);
GO
CREATE INDEX ix_u_xfxmb_xmmc ON u_xfxmb(xmmc);
GO
CREATE INDEX ix_u_xfxmb_xmlb ON u_xfxmb(xmlb);
GO

-- Cash points: number, name, which sale price they charge (jgxh '1'..'3') and the
-- warehouse (ckck, a jd_kfckb.ckmc) their sales are issued from. bh '000' is the system row.
CREATE TABLE u_syd (
    u_id @ID@,
    bh VARCHAR(10),
    syd VARCHAR(36),
    jgxh VARCHAR(1),
    ckck VARCHAR(26)
);
GO
CREATE INDEX ix_u_syd_syd ON u_syd(syd);
GO
