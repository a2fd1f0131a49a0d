-- Reserved rooms, one row per room: fjh reserved for the guest krbh from ksrq to jcrq (both days
-- included), ts planned days, fj the reserved amount of all days after the discount zk (percent
-- charged), taken by ydczy for the booker ydr (telephone lxdh).
CREATE TABLE u_kfydb (
    u_id @ID@,
    fjh VARCHAR(26),
    krbh VARCHAR(16),
    xm VARCHAR(56),
    ydr VARCHAR(26),
    lxdh VARCHAR(26),
    ydczy VARCHAR(16),
    ksrq TIMESTAMP(0),
    jcrq TIMESTAMP(0),
    ts INTEGER,
    fj NUMERIC(12,2),
    zk NUMERIC(12,2),
    bz TEXT
);
GO
CREATE INDEX ix_u_kfydb_fjh ON u_kfydb(fjh);
GO
CREATE INDEX ix_u_kfydb_krbh ON u_kfydb(krbh);
GO
