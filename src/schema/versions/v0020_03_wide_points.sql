-- Points and uses as 64-bit whole numbers (the embedded database's INTEGER is one already).
-- only: postgres
ALTER TABLE xy_hygl ALTER COLUMN dqjf TYPE BIGINT, ALTER COLUMN cs TYPE BIGINT, ALTER COLUMN xfcs TYPE BIGINT,
    ALTER COLUMN bdcs TYPE BIGINT, ALTER COLUMN bdjf TYPE BIGINT
GO
-- only: postgres
ALTER TABLE xy_hyxf ALTER COLUMN bcjf TYPE BIGINT
GO
-- only: postgres
ALTER TABLE u_vipkh ALTER COLUMN ljjf TYPE BIGINT
GO
