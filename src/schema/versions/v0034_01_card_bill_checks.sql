-- A one-card bill the store saved ahead of its card's change at the head office (chain mode),
-- until the store knows that change saved: bh the save's key (the head office's mark carries
-- it), the bill (dh) and its amount, the card or cards as the save's messages name them (hybh),
-- what the save did for them (xm: 充值, 充次, 发出), the store, time and operator. The row goes
-- once the change is found saved, or with its bill when the save is taken back.
CREATE TABLE xy_jz_dqr (
    id @ID@,
    bh VARCHAR(40) NOT NULL,
    dh VARCHAR(50) NOT NULL,
    je NUMERIC(12,2) NOT NULL,
    hybh VARCHAR(100) NOT NULL DEFAULT '',
    xm VARCHAR(10) NOT NULL,
    mdmc VARCHAR(30) NOT NULL DEFAULT '',
    rq TIMESTAMP(0) NOT NULL,
    czy VARCHAR(50) NOT NULL DEFAULT ''
);
GO
CREATE INDEX ix_xy_jz_dqr_bh ON xy_jz_dqr(bh);
GO
CREATE INDEX ix_xy_jz_dqr_mdmc ON xy_jz_dqr(mdmc);
GO
-- The head office's side: one row a save whose card change was saved, written with that change
-- (bh the save's key, dh its first bill). The key is unique: a change still being saved holds
-- it, so that an insert of the same key waits for that change and is refused once it is saved.
CREATE TABLE xy_hygl_bc (
    bh VARCHAR(40) NOT NULL PRIMARY KEY,
    dh VARCHAR(50) NOT NULL DEFAULT '',
    mdmc VARCHAR(30) NOT NULL DEFAULT '',
    rq TIMESTAMP(0) NOT NULL
);
GO
