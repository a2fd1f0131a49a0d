-- The deposit row (jd_yjb.u_id) a card deposit row ("押金") was written with: the deposit taken
-- by card, or the card part of a deposit given back or moved to another account. Null on a
-- card row no deposit row was written with (the card deposits given back at a settlement).
ALTER TABLE jd_yhjz ADD COLUMN yjid INTEGER;
GO
-- The rows written before were matched by guest and time: each is tied to a deposit row of its
-- guest written in the same second, one of the same amount first (the n-th card row of an
-- amount to the n-th deposit row of it), else the first of the same sign.
UPDATE jd_yhjz SET yjid = COALESCE(
    (SELECT MIN(d.u_id) FROM jd_yjb d
     WHERE d.krbh = jd_yhjz.krbh AND d.rq = jd_yhjz.rq AND d.je = jd_yhjz.je
       AND (SELECT COUNT(*) FROM jd_yjb e WHERE e.krbh = d.krbh AND e.rq = d.rq AND e.je = d.je AND e.u_id < d.u_id)
           = (SELECT COUNT(*) FROM jd_yhjz o WHERE o.krbh = jd_yhjz.krbh AND o.rq = jd_yhjz.rq AND o.je = jd_yhjz.je
              AND o.flag = jd_yhjz.flag AND o.u_id < jd_yhjz.u_id)),
    (SELECT MIN(d.u_id) FROM jd_yjb d
     WHERE d.krbh = jd_yhjz.krbh AND d.rq = jd_yhjz.rq AND d.je * jd_yhjz.je > 0))
WHERE flag = '押金';
GO
CREATE INDEX ix_jd_yhjz_yjid ON jd_yhjz(yjid);
GO
