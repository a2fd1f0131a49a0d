-- One-card member levels: hydjbh the level number, hydj its name (xy_hygl.hydj refers to it),
-- csjf the points a new card of the level starts with (a whole number kept as typed), dzbl the
-- level's discount rate in tenths (9 = pay 90 %).
CREATE TABLE xy_hysz (
    hydjbh VARCHAR(50),
    hydj VARCHAR(50),
    csjf VARCHAR(50),
    dzbl NUMERIC(12,2)
);
GO

-- The one-card policy, a single row, both values kept as typed: jfjf the yuan of spend that earn
-- one point ('0' or none: no points), zdvl the ratio of a stored-value top-up ('0': none).
CREATE TABLE xy_hysz_hyzc (
    jfjf VARCHAR(10),
    zdvl VARCHAR(10)
);
GO
