-- The print tool's usage log: a row for each opening of the print tool, with the PC's time at
-- which it opened and, once it closed, the time at which it closed.
CREATE TABLE tbl_log (
    iLog_id @ID@,
    dActeIn TIMESTAMP(0),
    dActeOut TIMESTAMP(0)
);
GO
