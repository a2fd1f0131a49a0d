-- The journal of one-card money: one row for each change of a card's stored value or uses.
-- lx: 发卡, 充值, 充次, 消费, 冲正, 销卡; je and cs the signed changes, ye and sycs the card's
-- stored value and uses after it; dh the bill or guest number it belongs to.
CREATE TABLE xy_hygl_mx (
    id @ID@,
    hybh VARCHAR(20) NOT NULL,
    lx VARCHAR(10) NOT NULL,
    je NUMERIC(12,2) NOT NULL,
    cs BIGINT NOT NULL,
    ye NUMERIC(12,2) NOT NULL,
    sycs BIGINT NOT NULL,
    dh VARCHAR(50) NOT NULL DEFAULT '',
    rq TIMESTAMP(0) NOT NULL,
    czy VARCHAR(50) NOT NULL DEFAULT '',
    mdmc VARCHAR(30) NOT NULL DEFAULT ''
);
GO
CREATE INDEX ix_xy_hygl_mx_hybh ON xy_hygl_mx(hybh);
GO
-- What the cards hold already becomes their opening entry.
INSERT INTO xy_hygl_mx (hybh, lx, je, cs, ye, sycs, dh, rq, czy, mdmc)
SELECT hybh, '发卡', COALESCE(czje, 0), COALESCE(cs, 0), COALESCE(czje, 0), COALESCE(cs, 0), '', @NOW@, '', ''
FROM xy_hygl WHERE COALESCE(czje, 0) <> 0 OR COALESCE(cs, 0) <> 0
GO
