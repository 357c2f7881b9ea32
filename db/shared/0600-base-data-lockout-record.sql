-- PostgreSQL only
-- A wrong password that reaches the site's limit closes the account; the closing is audited as on a
-- single workstation ("account disabled", after the refusal that caused it), both records in the chain.
-- RECORDS says how many records the call wrote, so that the caller moves the trail's signed head past all.
SELECT set_config('search_path', current_setting('search_path') || ', pg_temp', true);
DROP FUNCTION USER_LOGON_REFUSED(VARCHAR, VARCHAR, VARCHAR, VARCHAR, INTEGER);
CREATE FUNCTION USER_LOGON_REFUSED(P_NAME VARCHAR, P_PROJECT VARCHAR, P_STATION VARCHAR,
    P_STATION_TEXT VARCHAR, P_DISABLED INTEGER,
    OUT RECORD_ID BIGINT, OUT RECORD_HASH VARCHAR, OUT PREVIOUS_ID BIGINT, OUT PREVIOUS_HASH VARCHAR,
    OUT RECORDS INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
    WAS_OPEN BOOLEAN := false;
    CLOSED BOOLEAN := false;
BEGIN
    IF P_DISABLED = 0 THEN
        SELECT DISABLED = 0 INTO WAS_OPEN FROM USERS WHERE UPPER(NAME) = UPPER(P_NAME);
        PERFORM USER_LOGON_FAILED(P_NAME);
        SELECT COALESCE(WAS_OPEN, false) AND DISABLED <> 0 INTO CLOSED FROM USERS
        WHERE UPPER(NAME) = UPPER(P_NAME);
    END IF;
    SELECT W.RECORD_ID, W.RECORD_HASH, W.PREVIOUS_ID, W.PREVIOUS_HASH
    INTO RECORD_ID, RECORD_HASH, PREVIOUS_ID, PREVIOUS_HASH
    FROM AUDIT_WRITE(158, left(P_NAME, 30), left(P_STATION, 100), left(P_PROJECT, 30), left(P_NAME, 4000),
        left(P_STATION_TEXT, 4000), '',
        CASE WHEN P_DISABLED = 0 THEN 'The user name or password is not correct.'
            ELSE 'The user account is disabled.' END, '') W;
    RECORDS := 1;
    IF COALESCE(CLOSED, false) THEN
        SELECT W.RECORD_ID, W.RECORD_HASH INTO RECORD_ID, RECORD_HASH
        FROM AUDIT_WRITE(151, left(P_NAME, 30), left(P_STATION, 100), left(P_PROJECT, 30),
            left(P_NAME, 4000), '', '', 'The user account is disabled.', '') W;
        RECORDS := 2;
    END IF;
END
$$;
REVOKE ALL ON FUNCTION USER_LOGON_REFUSED(VARCHAR, VARCHAR, VARCHAR, VARCHAR, INTEGER) FROM PUBLIC;

DO $$
DECLARE
    LOGON_ROLE TEXT := lower(current_database()) || '_logon';
BEGIN
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = LOGON_ROLE) THEN
        EXECUTE format('GRANT EXECUTE ON FUNCTION USER_LOGON_REFUSED(VARCHAR, VARCHAR, VARCHAR, VARCHAR, '
            'INTEGER) TO %I', LOGON_ROLE);
    END IF;
END
$$;
