-- Room fees posted during a stay (billing rules other than 1): one journal row per posting.
-- gfrq is the posting time; bz '' for a night posting, '异价续房原房费' or '换房原房费' for the fee
-- of the old price or room. rzrq is selected by period reports.
CREATE TABLE jd_gffb (
    u_id @ID@,
    krbh VARCHAR(16),
    fjh VARCHAR(20),
    gg VARCHAR(50),
    ff NUMERIC(12,2),
    rzrq TIMESTAMP(0),
    gfrq TIMESTAMP(0),
    czr VARCHAR(20),
    bz VARCHAR(50)
);
GO
CREATE INDEX ix_jd_gffb_krbh_fjh ON jd_gffb(krbh, fjh);
GO
CREATE INDEX ix_jd_gffb_fjh_gfrq ON jd_gffb(fjh, gfrq);
GO
CREATE INDEX ix_jd_gffb_gfrq ON jd_gffb(gfrq);
GO
CREATE INDEX ix_jd_gffb_rzrq ON jd_gffb(rzrq);
GO

-- The running total of the fees posted for a guest in a room: zff the sum, gfcs the number of
-- postings (a cancelled posting takes both back). Check-out reads zff as the fee posted so far.
-- One row per guest and room, so that two PCs posting at once cannot make a second one.
CREATE TABLE jd_gffzb (
    krbh VARCHAR(16) NOT NULL,
    fjh VARCHAR(20) NOT NULL,
    gg VARCHAR(50),
    zff NUMERIC(12,2) NOT NULL DEFAULT 0,
    gfcs INTEGER NOT NULL DEFAULT 0
);
GO
CREATE UNIQUE INDEX ux_jd_gffzb_krbh_fjh ON jd_gffzb(krbh, fjh);
GO
