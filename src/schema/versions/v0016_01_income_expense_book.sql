-- The income and expense book: lb "收入" (income) or "支出" (expense), xm the item, je the amount
-- as entered (the kind, not the sign, tells income from expense), rq when, jsr who handled the
-- money, spr who approved it, bz a remark.
CREATE TABLE u_szb (
    u_id @ID@,
    lb VARCHAR(8),
    xm VARCHAR(100),
    je NUMERIC(12,2),
    rq TIMESTAMP(0),
    jsr VARCHAR(20),
    spr VARCHAR(20),
    bz VARCHAR(200)
);
GO
CREATE INDEX ix_u_szb_rq ON u_szb(rq);
GO
