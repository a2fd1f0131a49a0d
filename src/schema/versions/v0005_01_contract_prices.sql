-- Agreed room prices of contract units: for the unit xydwmc and the room type gg, bzj by the day
-- and zdj by the hour, on the days from qsrq to cjrq ("MM-DD", every year; a window may run
-- over the year's end).
CREATE TABLE u_xyfjb (
    u_id @ID@,
    xydwbh VARCHAR(10),
    xydwmc VARCHAR(56),
    qsrq VARCHAR(10),
    cjrq VARCHAR(10),
    gg VARCHAR(36),
    bzj NUMERIC(12,2),
    zdj NUMERIC(12,2)
);
GO
CREATE INDEX ix_u_xyfjb_xydwmc_gg ON u_xyfjb(xydwmc, gg);
GO
