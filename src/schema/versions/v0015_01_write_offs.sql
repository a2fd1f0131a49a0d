-- Write-offs booked to front-desk terminals: zdh the terminal, cznr what it is for, je the signed
-- amount (above 0 adds to, below 0 takes from what the operator on duty holds), czr the operator
-- who entered it, czsj the server time it was entered. A terminal's shift hand-over carries the
-- write-offs of the shift into the takings.
CREATE TABLE 冲帐费用表 (
    u_id @ID@,
    zdh VARCHAR(16),
    cznr TEXT,
    je NUMERIC(12,2),
    czr VARCHAR(20),
    czsj TIMESTAMP(0)
);
GO
CREATE INDEX ix_冲帐费用表_zdh_czsj ON 冲帐费用表(zdh, czsj);
GO
