-- Points of a VIP customer redeemed for cash: points before and after, the cash granted.
CREATE TABLE u_djb (
    u_id @ID@,
    vipbh VARCHAR(16),
    hykh VARCHAR(26),
    khmc VARCHAR(36),
    yjf INTEGER,
    xjf INTEGER,
    dxj NUMERIC(12,2),
    djp VARCHAR(56),
    rq TIMESTAMP(0),
    czy VARCHAR(16),
    bz VARCHAR(100)
);
GO
CREATE INDEX ix_u_djb_rq ON u_djb(rq);
GO
