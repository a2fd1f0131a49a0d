-- The one-card top-ups (member database): one row for each top-up of a stored-value or count
-- card, under the bill number of the store that took the money (stores number their bills
-- separately, so the store belongs to the key; empty outside chain mode).
CREATE TABLE xy_hygl_hycz (
    dh VARCHAR(20) NOT NULL,
    hykbh VARCHAR(50),
    ckrxm VARCHAR(50),
    czkye NUMERIC(12,2),
    ccczje NUMERIC(12,2),
    zdxjbl VARCHAR(10),
    zdxjje NUMERIC(12,2),
    ccczhje NUMERIC(12,2),
    rq TIMESTAMP(0),
    czy VARCHAR(16),
    mdmc VARCHAR(26) NOT NULL,
    PRIMARY KEY (dh, mdmc)
);
GO
CREATE INDEX ix_xy_hygl_hycz_hykbh ON xy_hygl_hycz(hykbh);
GO
