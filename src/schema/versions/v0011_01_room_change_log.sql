-- The room-change log: one row per completed room change, written once and never changed. krbh
-- the guest, xm the name of the new stay, krlb the guest's 客人类别; old_fjh/new_fjh the rooms
-- and old_gg/new_gg their types; old_fj/new_fj the daily rate before and after the change; czy
-- the operator, sj the time of the change.
CREATE TABLE 客人换房表 (
    krbh VARCHAR(16),
    xm VARCHAR(56),
    krlb VARCHAR(10),
    old_fjh VARCHAR(20),
    new_fjh VARCHAR(20),
    old_gg VARCHAR(50),
    new_gg VARCHAR(50),
    old_fj NUMERIC(12,2),
    new_fj NUMERIC(12,2),
    czy VARCHAR(20),
    sj TIMESTAMP(0)
);
GO
CREATE INDEX ix_客人换房表_krbh ON 客人换房表(krbh);
GO
CREATE INDEX ix_客人换房表_sj ON 客人换房表(sj);
GO
