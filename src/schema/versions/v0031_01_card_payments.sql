-- A stored-value payment as the head office debited it: fkbh its key (the store's bill carries
-- it), the card, the amount, the points it granted, the bill (dh) and store (mdmc) it paid for.
-- zt: 待定 until the store's bill is known saved, then 已结; 冲正 once taken back.
CREATE TABLE xy_hyfk (
    id @ID@,
    fkbh VARCHAR(40) NOT NULL,
    hybh VARCHAR(20) NOT NULL,
    je NUMERIC(12,2) NOT NULL,
    jf BIGINT NOT NULL,
    dh VARCHAR(50) NOT NULL DEFAULT '',
    mdmc VARCHAR(30) NOT NULL DEFAULT '',
    rq TIMESTAMP(0) NOT NULL,
    czy VARCHAR(50) NOT NULL DEFAULT '',
    zt VARCHAR(10) NOT NULL
);
GO
CREATE UNIQUE INDEX ux_xy_hyfk_fkbh ON xy_hyfk(fkbh);
GO
CREATE INDEX ix_xy_hyfk_zt ON xy_hyfk(zt, mdmc);
GO
-- The store's side: the bill saved with the payment (jg 结账), or the payment given up for
-- its bill before that bill could be saved (jg 冲正). One row a payment: whichever comes first.
CREATE TABLE xy_hyfk_zd (
    fkbh VARCHAR(40) NOT NULL PRIMARY KEY,
    dh VARCHAR(50) NOT NULL DEFAULT '',
    jg VARCHAR(10) NOT NULL,
    rq TIMESTAMP(0) NOT NULL
);
GO
