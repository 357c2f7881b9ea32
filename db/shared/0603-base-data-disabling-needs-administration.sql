-- PostgreSQL only
-- Opening or closing an account is administration: the server asks what the program asks, the privilege over
-- all projects (or the administrators' type), of the user the session belongs to. The owner's own sessions
-- (kestrawn-admin) may always.
SELECT set_config('search_path', current_setting('search_path') || ', pg_temp', true);
CREATE OR REPLACE FUNCTION USER_SET_DISABLED(P_NAME VARCHAR, P_DISABLED INTEGER) RETURNS INTEGER
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
    IF NOT (pg_has_role(session_user, current_user, 'MEMBER') OR EXISTS (SELECT 1 FROM USERS U
        WHERE lower(current_database() || '.' || U.NAME) = session_user::TEXT AND (U.USERTYPE_ID = 1 OR
            EXISTS (SELECT 1 FROM USERTYPEPRIVS P WHERE P.USERTYPE_ID = U.USERTYPE_ID AND P.PRIV = 0)))) THEN
        RAISE EXCEPTION 'only an administrator opens or closes an account';
    END IF;
    UPDATE USERS SET DISABLED = CASE WHEN P_DISABLED <> 0 THEN 1 ELSE 0 END WHERE UPPER(NAME) = UPPER(P_NAME);
    RETURN CASE WHEN FOUND THEN 1 END;
END
$$;
REVOKE ALL ON FUNCTION USER_SET_DISABLED(VARCHAR, INTEGER) FROM PUBLIC;
