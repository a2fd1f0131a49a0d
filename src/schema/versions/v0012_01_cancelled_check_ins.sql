-- Cancelled check-ins: one row per cancellation that ended a guest's last stay, written once and
-- never changed. krbh the guest, krlb his 客人类别, xm the name of the cancelled stay, fjh the
-- room and gg its type, rzsj the stay's check-in time, qxsj the time of the cancellation, reason
-- what the operator typed, czy the operator.
CREATE TABLE 取消入住表 (
    krbh VARCHAR(16),
    krlb VARCHAR(10),
    xm VARCHAR(56),
    fjh VARCHAR(20),
    gg VARCHAR(50),
    rzsj TIMESTAMP(0),
    qxsj TIMESTAMP(0),
    reason VARCHAR(66),
    czy VARCHAR(20)
);
GO
CREATE INDEX ix_取消入住表_qxsj ON 取消入住表(qxsj);
GO
