-- The business centre's service items (a code and a name, no price) and its charge lines: the
-- guest and room a line was charged to (empty for a walk-in paid in cash), the item's name as
-- text, the amount, how it was paid (jzfs "1" cash, "2" charged to the room), the operator and
-- the PC time the line was added.
CREATE TABLE u_swsz (
    u_id @ID@,
    bh VARCHAR(20),
    xm VARCHAR(42)
);
GO
CREATE TABLE u_swsf (
    u_id @ID@,
    krbh VARCHAR(16),
    krxm VARCHAR(50),
    fjmc VARCHAR(50),
    xm VARCHAR(42),
    je NUMERIC(12,2),
    jzfs VARCHAR(1),
    syy VARCHAR(20),
    rq TIMESTAMP(0)
);
GO
CREATE INDEX ix_u_swsf_rq ON u_swsf(rq);
GO
