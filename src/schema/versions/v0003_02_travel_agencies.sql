-- Travel agencies, found by group registration by their short name jc.
CREATE TABLE u_lxs (
    u_id @ID@,
    mc VARCHAR(36),
    jc VARCHAR(10),
    dz VARCHAR(50),
    lxr VARCHAR(10),
    dh VARCHAR(16)
);
GO
CREATE INDEX ix_u_lxs_jc ON u_lxs(jc);
GO
