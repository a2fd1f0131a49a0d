-- The meeting rooms, their bookings and their rentals (main database). The three tables meet by
-- the room's name, which is unique among the rooms that have one; a rental is open while its
-- state is "0" and settled with "1".
CREATE TABLE jd_hysb (
    u_id @ID@,
    hysmc VARCHAR(36),
    jg NUMERIC(12,2),
    rnrs INTEGER,
    state VARCHAR(10)
);
GO
CREATE UNIQUE INDEX ux_jd_hysb_hysmc ON jd_hysb ((TRIM(hysmc))) WHERE TRIM(hysmc) <> '';
GO
CREATE TABLE jd_hysydb (
    u_id @ID@,
    hysmc VARCHAR(36),
    khmc VARCHAR(36),
    ydr VARCHAR(16),
    lxdh VARCHAR(20),
    ksrq TIMESTAMP(0),
    jcrq TIMESTAMP(0),
    yj NUMERIC(12,2),
    bz VARCHAR(100)
);
GO
CREATE INDEX ix_jd_hysydb_hysmc ON jd_hysydb(hysmc);
GO
CREATE TABLE jd_hysjzb (
    u_id @ID@,
    hysmc VARCHAR(36),
    khmc VARCHAR(36),
    zyr VARCHAR(16),
    lxdh VARCHAR(20),
    zjmc VARCHAR(20),
    zjhm VARCHAR(20),
    ksrq TIMESTAMP(0),
    jcrq TIMESTAMP(0),
    yj NUMERIC(12,2),
    dj NUMERIC(12,2),
    je NUMERIC(12,2),
    zyczy VARCHAR(16),
    jsczy VARCHAR(16),
    state VARCHAR(10),
    bz VARCHAR(100)
);
GO
CREATE INDEX ix_jd_hysjzb_hysmc_state ON jd_hysjzb(hysmc, state);
GO
CREATE INDEX ix_jd_hysjzb_jcrq ON jd_hysjzb(jcrq);
GO
