-- PostgreSQL only
-- The purge of the oldest audit records under the program's own role, which may not delete records: the
-- function runs with its owner's rights and removes nothing but the oldest run of records dated before
-- the day, and only in a transaction that has already written the record of the purge (action 157). It
-- moves the chain's starting point to the last record removed and answers how many went.
CREATE OR REPLACE FUNCTION AUDIT_PURGE(LAST_ID BIGINT, BEFORE_DAY TIMESTAMP) RETURNS BIGINT
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
    REMOVED BIGINT;
    LAST_HASH VARCHAR(64);
BEGIN
    IF NOT EXISTS (SELECT 1 FROM AUDITTRAIL WHERE ACTION = 157 AND xmin = pg_current_xact_id()::xid) THEN
        RAISE EXCEPTION 'the purge writes its own audit record first';
    END IF;
    IF EXISTS (SELECT 1 FROM AUDITTRAIL WHERE ID <= LAST_ID AND DATED >= BEFORE_DAY) THEN
        RAISE EXCEPTION 'only the oldest records dated before the day are purged';
    END IF;
    SELECT HASH INTO LAST_HASH FROM AUDITTRAIL WHERE ID = LAST_ID;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'no audit record %', LAST_ID;
    END IF;
    DELETE FROM AUDITTRAIL WHERE ID <= LAST_ID AND DATED < BEFORE_DAY;
    GET DIAGNOSTICS REMOVED = ROW_COUNT;
    DELETE FROM AUDITANCHOR;
    INSERT INTO AUDITANCHOR (ID, HASH) VALUES (LAST_ID, LAST_HASH);
    RETURN REMOVED;
END
$$;
REVOKE ALL ON FUNCTION AUDIT_PURGE(BIGINT, TIMESTAMP) FROM PUBLIC;
