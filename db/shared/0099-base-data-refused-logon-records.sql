-- PostgreSQL only
-- A log-on the server refused (a wrong password or name, a closed account) has no session of the user to
-- audit it with: the log-on role writes its record through USER_LOGON_REFUSED, which counts a wrong
-- password as USER_LOGON_FAILED does and writes the record with the server's id, time and chain hash. The
-- record names the name typed, the station and the refusal; no password reaches it. The caller moves the
-- trail's signed head past the record (AUDITHEAD), which the log-on role may therefore read and replace.
SELECT set_config('search_path', current_setting('search_path') || ', pg_temp', true);
CREATE OR REPLACE FUNCTION USER_LOGON_REFUSED(P_NAME VARCHAR, P_PROJECT VARCHAR, P_STATION VARCHAR,
    P_STATION_TEXT VARCHAR, P_DISABLED INTEGER,
    OUT RECORD_ID BIGINT, OUT RECORD_HASH VARCHAR, OUT PREVIOUS_ID BIGINT, OUT PREVIOUS_HASH VARCHAR)
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
    IF P_DISABLED = 0 THEN
        PERFORM USER_LOGON_FAILED(P_NAME);
    END IF;
    SELECT W.RECORD_ID, W.RECORD_HASH, W.PREVIOUS_ID, W.PREVIOUS_HASH
    INTO RECORD_ID, RECORD_HASH, PREVIOUS_ID, PREVIOUS_HASH
    FROM AUDIT_WRITE(158, left(P_NAME, 30), left(P_STATION, 100), left(P_PROJECT, 30), left(P_NAME, 4000),
        left(P_STATION_TEXT, 4000), '',
        CASE WHEN P_DISABLED = 0 THEN 'The user name or password is not correct.'
            ELSE 'The user account is disabled.' END, '') W;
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
        EXECUTE format('GRANT SELECT, INSERT, DELETE ON AUDITHEAD TO %I', LOGON_ROLE);
    END IF;
END
$$;
