-- Wake-up calls and messages for guests in the house: krbh and fjh exactly as in the guest's stay
-- row (check-out deletes a stay's rows by both), xm the guest's name, sj the wake-up time (time of
-- day only), bz the message. Several rows per guest and room are allowed.
CREATE TABLE u_krhx (
    u_id @ID@,
    krbh VARCHAR(16),
    xm VARCHAR(36),
    fjh VARCHAR(20),
    sj TIMESTAMP(0),
    bz VARCHAR(56)
);
GO
CREATE INDEX ix_u_krhx_krbh_fjh ON u_krhx(krbh, fjh);
GO
