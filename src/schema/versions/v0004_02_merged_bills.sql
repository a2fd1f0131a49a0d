-- Merged bills: one row per member account (krbh) of a group that settles under the guest
-- number zbh (the group's main account); xm is the member's name.
CREATE TABLE u_bzb (
    u_id @ID@,
    zbh VARCHAR(16) NOT NULL,
    krbh VARCHAR(16) NOT NULL,
    xm VARCHAR(30)
);
GO
CREATE INDEX ix_u_bzb_krbh ON u_bzb(krbh);
GO
CREATE INDEX ix_u_bzb_zbh ON u_bzb(zbh);
GO
